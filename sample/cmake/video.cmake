# The clips of the video scenes: one rocking fish, in each of the ways to carry its transparency, and a longer stream.

set(body "(1-hypot((X-185)/100,(Y-100)/56))*40")
set(tail "min(min((110-X)*0.75-abs(Y-100),X-40)/2,1)")
set(dorsal_fin "min(min(Y-24-(X-150)*0.5,(X-150)*2-(24-Y)*0.8),70-Y)/2")
set(stripes "clip((abs(sin((X+pow(Y-100,2)/170)/17))-0.86)*14,0,1)*between(X,105,235)")
set(eye "clip(9-hypot(X-250,Y-86),0,1)")
set(paint "geq=r='255*(1-${eye})':g='lerp(lerp(90+Y*0.4,250,${stripes}),0,${eye})':b='240*${stripes}'")
set(fish ${CMAKE_CURRENT_BINARY_DIR}/fish.mkv)
tideshell_make_clip(${fish} -f lavfi -i
    "nullsrc=s=320x200:r=30,format=gbrap,${paint}:a='255*clip(max(max(${body},${tail}),${dorsal_fin}),0,1)',trim=end_frame=1"
    -vf "loop=59:1,setpts=N/30/TB,rotate=a='0.16*sin(PI*t)':c=none" -c:v png)

set(h264 -c:v libx264 -preset veryfast -pix_fmt yuv420p -g 30 -f mp4)
set(videos content/FishPackage/Assets/GameRes/Video)
set(with_mask "split[colour],alphaextract,format=rgba,[colour]")
set(over_colour -filter_complex "[1][0]overlay=shortest=1")

sample_ffmpeg(${videos}/fish_dvx.bytes FROM ${fish} -f lavfi -i color=0x10305a:s=320x200:r=30 ${over_colour} ${h264})
sample_ffmpeg(${videos}/fish_key_dvx.bytes FROM ${fish} -f lavfi -i color=0x00ff00:s=320x200:r=30 ${over_colour} ${h264})
sample_ffmpeg(${videos}/fish_right_dvx.bytes FROM ${fish} -filter_complex "${with_mask}hstack" ${h264})
sample_ffmpeg(${videos}/fish_bottom_dvx.bytes FROM ${fish} -filter_complex "${with_mask}vstack" ${h264})

# The grain makes it about ten chunks long.
sample_ffmpeg(web/videos/crossing_dvx.bytes FROM ${fish} -f lavfi -i color=0x10305a:s=800x450:r=30:d=10
    -filter_complex "loop=4:60,setpts=N/30/TB,[1]overlay=x='t*112-320':y='125+70*sin(t*PI/2.5)',noise=c0s=7:c0f=t"
    -b:v 2M ${h264})

# For the playback framework, each video as a raw file and as the in-house decoder's byte asset.
set(raw_videos content/RawPackage/Assets/RawRes/Video)
set(at_dusk FROM ${fish} -f lavfi -i color=0x4a2050:s=320x200:r=30 -filter_complex "hflip,hue=h=30,[1]overlay=shortest=1")
sample_ffmpeg(${raw_videos}/fish.mp4 FROM ${fish} -f lavfi -i color=0x10305a:s=320x200:r=30 ${over_colour} ${h264})
sample_ffmpeg(${raw_videos}/dusk.mp4 ${at_dusk} ${h264})
sample_ffmpeg(${videos}/dusk_dvx.bytes ${at_dusk} ${h264})
